# The RUNPATH of installed programs and plugins that link the display's shared
# library from the build tree.
#
# CMake's own build-tree RUNPATH of a target with an install rule ends in an
# empty entry ("<build>/display:"), room it keeps to rewrite the path at
# install. The loader reads an empty entry as the current folder, so a library
# placed in whatever folder the program is started from would be loaded. Such
# targets are built with their install RUNPATH (none) instead, get the
# library's folder from the linker directly, and lose it again at install.

# Links target with a RUNPATH of the display library's folder alone.
function(sorvo_build_tree_runpath target)
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "")
  target_link_options(${target} PRIVATE "LINKER:-rpath,$<TARGET_FILE_DIR:orvik_liquidindicator>")
endfunction()

# Removes the build tree's RUNPATH from the installed copy of target; call it
# after the target's install() with the same destination and component.
function(sorvo_install_without_runpath target destination component)
  install(CODE "file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\")"
          COMPONENT ${component})
endfunction()
