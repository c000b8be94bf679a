# Run by cpack after the DEB generator has built the packages (CPACK_POST_BUILD_SCRIPTS),
# for what CPack 3.25's generator cannot write itself:
# - a Multi-Arch field: each package named in CPACK_SORVO_MULTIARCH_SAME gets
#   "Multi-Arch: same" (all of its files that differ between architectures lie
#   in lib/<multiarch>);
# - ldconfig by trigger: a package that carries a triggers file loses the
#   postinst and postrm that CPack writes for a library in /usr/lib, whose only
#   work is to call ldconfig; the trigger "activate-noawait ldconfig" has dpkg
#   run it once for all packages instead.
# Each changed package is unpacked and built again with dpkg-deb, files and
# control data otherwise as CPack wrote them.
find_program(sorvo_dpkg_deb dpkg-deb REQUIRED)

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  execute_process(COMMAND "${sorvo_dpkg_deb}" --field "${deb}" Package
                  OUTPUT_VARIABLE package OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(unpacked "${deb}.unpacked")
  file(REMOVE_RECURSE "${unpacked}")
  execute_process(COMMAND "${sorvo_dpkg_deb}" --raw-extract "${deb}" "${unpacked}" COMMAND_ERROR_IS_FATAL ANY)
  set(control_dir "${unpacked}/DEBIAN")
  set(changed FALSE)

  if(package IN_LIST CPACK_SORVO_MULTIARCH_SAME)
    file(READ "${control_dir}/control" control)
    if(NOT control MATCHES "\nMulti-Arch:")
      string(REGEX REPLACE "(^|\n)(Architecture: [^\n]*\n)" "\\1\\2Multi-Arch: same\n" control "${control}")
      if(NOT control MATCHES "\nMulti-Arch: same\n")
        message(FATAL_ERROR "${package}: no Architecture field to put Multi-Arch after")
      endif()
      file(WRITE "${control_dir}/control" "${control}")
      set(changed TRUE)
    endif()
  endif()

  if(EXISTS "${control_dir}/triggers")
    foreach(script IN ITEMS postinst postrm)
      if(EXISTS "${control_dir}/${script}")
        file(READ "${control_dir}/${script}" text)
        # Only CPack's own script: a test of $1 around one ldconfig call.
        string(REGEX REPLACE "#![^\n]*|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|ldconfig|fi|[ \t\n]" "" rest "${text}")
        if(rest STREQUAL "")
          file(REMOVE "${control_dir}/${script}")
          set(changed TRUE)
        else()
          message(FATAL_ERROR "${package}: ${script} does more than call ldconfig:\n${text}")
        endif()
      endif()
    endforeach()
  endif()

  if(changed)
    execute_process(COMMAND "${sorvo_dpkg_deb}" --root-owner-group -Zgzip --build "${unpacked}" "${deb}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE "${unpacked}")
endforeach()
