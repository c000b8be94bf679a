# The RUNPATH of installed programs and plugins that link the display's shared
# library from the build tree.
#
# CMake's own build-tree RUNPATH of a target with an install rule ends in an
# empty entry ("<build>/display:"), room it keeps to rewrite the path at
# install. The loader reads an empty entry as the current folder, so a library
# placed in whatever folder the program is started from would be loaded. Such
# targets are built with their install RUNPATH instead (none, or the relative
# one of sorvo_install_runpath), get the library's folder from the linker
# directly, and lose it again at install.

# Links target with a RUNPATH of the display library's folder, relative to the
# target's own ($ORIGIN/../display), so that the file records no folder of the
# machine and two build trees make the same bytes; followed by the relative
# entry that sorvo_install_runpath may give it.
function(sorvo_build_tree_runpath target)
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH
    "$ORIGIN/$<PATH:RELATIVE_PATH,$<TARGET_FILE_DIR:orvik_liquidindicator>,$<TARGET_FILE_DIR:${target}>>")
endfunction()

# The prefixes whose library folders the loader searches without being told:
# its own (/lib, /usr/lib and their lib/<multiarch>) and Debian's
# /etc/ld.so.conf.d (/usr/local/lib/<multiarch>, once ldconfig has run). An
# installation below one of them keeps no RUNPATH, as Debian's packages do.
set(SORVO_LOADER_PREFIXES / /usr /usr/local)

# Gives the installed copy of target the RUNPATH that finds the display's
# library from wherever the prefix lies: $ORIGIN/<destination to library
# folder> ($ORIGIN/../lib/<multiarch> for a program in bin), or none for the
# prefixes above. Call it after the target's install() with the same
# destination and component. The relative entry is part of the build tree's
# RUNPATH too (where it names no folder), so that the installed file has the
# room to keep it alone: a RUNPATH is rewritten in place and cannot grow.
function(sorvo_install_runpath target destination component)
  file(RELATIVE_PATH to_library "/prefix/${destination}" "/prefix/${SORVO_LIBRARY_DIR}")
  set(runpath "$ORIGIN/${to_library}")
  set_property(TARGET ${target} APPEND PROPERTY INSTALL_RPATH "${runpath}")
  set(file_name "$<TARGET_FILE_NAME:${target}>")
  string(CONFIGURE [=[
    set(installed "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@destination@/@file_name@")
    cmake_path(SET prefix NORMALIZE "${CMAKE_INSTALL_PREFIX}/")
    set(loader_prefixes)
    foreach(loader_prefix IN ITEMS @SORVO_LOADER_PREFIXES@)
      cmake_path(SET loader_prefix NORMALIZE "${loader_prefix}/")
      list(APPEND loader_prefixes "${loader_prefix}")
    endforeach()
    list(FIND loader_prefixes "${prefix}" loader_prefix_index)
    if(loader_prefix_index GREATER -1)
      file(RPATH_REMOVE FILE "${installed}")
    else()
      file(RPATH_SET FILE "${installed}" NEW_RPATH "@runpath@")
    endif()
  ]=] code @ONLY)
  install(CODE "${code}" COMPONENT ${component})
endfunction()
