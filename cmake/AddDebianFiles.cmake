# Run by cpack once it has installed each component into its staging folder and
# before it builds the packages from them (CPACK_PRE_BUILD_SCRIPTS): adds the
# files that only a Debian package needs, which an install into a prefix
# (cmake --install) therefore leaves out:
# - the Debian changelog, /usr/share/doc/<package>/changelog.Debian.gz;
# - the package's lintian override, /usr/share/lintian/overrides/<package>.
# CPACK_SORVO_DEBIAN_PACKAGES lists them as <component>=<package>
# (cmake/Packaging.cmake).

# The destinations below are whole paths: cpack leaves DESTDIR set to the
# folder of the component it installed last.
unset(ENV{DESTDIR})
foreach(entry IN LISTS CPACK_SORVO_DEBIAN_PACKAGES)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 component)
  list(GET parts 1 package)
  set(root "${CPACK_TEMPORARY_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX}")
  # A component without files has no staging folder and no package.
  if(NOT IS_DIRECTORY "${root}")
    continue()
  endif()
  set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(INSTALL "${CPACK_SORVO_DEBIAN_CHANGELOG}" DESTINATION "${root}/${CPACK_SORVO_DATAROOTDIR}/doc/${package}"
       FILE_PERMISSIONS ${readable})
  file(INSTALL "${CPACK_SORVO_DEBIAN_DIR}/${component}/lintian-overrides"
       DESTINATION "${root}/${CPACK_SORVO_DATAROOTDIR}/lintian/overrides" RENAME "${package}"
       FILE_PERMISSIONS ${readable})
endforeach()
