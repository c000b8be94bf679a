# Debian's hardening flags for the builds that optimise (Release, RelWithDebInfo,
# MinSizeRel): fortified C library calls, a stack protector, format checks, and
# relocations made read-only and bound at start (so that lintian reports no
# hardening-no-fortify-functions or hardening-no-bindnow on the packages).
# The flags come from dpkg-buildflags with every hardening feature on, where it
# exists; its optimisation, debug and path-mapping flags are left out (the build
# type and the top CMakeLists.txt set those). Without it the fixed flags below
# stand in. Debug builds go without (_FORTIFY_SOURCE needs optimisation) and so
# do the sanitizer and fuzzer builds, which bring checks of their own.

set(sorvo_hardening_compile -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
set(sorvo_hardening_link -Wl,-z,relro -Wl,-z,now)

if(NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" OR SORVO_SANITIZE OR SORVO_BUILD_FUZZERS)
  return()
endif()

find_program(SORVO_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(SORVO_DPKG_BUILDFLAGS)
if(SORVO_DPKG_BUILDFLAGS)
  # Each flag set as dpkg-buildflags gives it, as a list.
  function(sorvo_dpkg_buildflags flag out)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            "${SORVO_DPKG_BUILDFLAGS}" --get ${flag}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(NOT status EQUAL 0)
      set(flags)
    endif()
    set(${out} "${flags}" PARENT_SCOPE)
  endfunction()
  sorvo_dpkg_buildflags(CPPFLAGS cpp_flags)
  sorvo_dpkg_buildflags(CXXFLAGS cxx_flags)
  sorvo_dpkg_buildflags(LDFLAGS link_flags)
  set(compile_flags ${cpp_flags} ${cxx_flags})
  list(FILTER compile_flags EXCLUDE REGEX "^-(g.*|O.*|f(file|debug|macro)-prefix-map=.*)$")
  if(compile_flags AND link_flags)
    set(sorvo_hardening_compile ${compile_flags})
    set(sorvo_hardening_link ${link_flags})
  endif()
endif()
list(JOIN sorvo_hardening_compile " " compile_text)
list(JOIN sorvo_hardening_link " " link_text)
message(STATUS "Hardening flags: ${compile_text} ${link_text}")
add_compile_options(${sorvo_hardening_compile})
add_link_options(${sorvo_hardening_link})
