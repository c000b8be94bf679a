# sorvo_embed_version(<target>): compiles into <target> the project's four-part
# version as fixed file information, and renews the link time mark each time
# <target> is linked (StampLinkTime.cmake); GetFileVersionText and GetLinkTime
# read both back from the file.
#
# SOURCE_DATE_EPOCH as seen when configuring (reproducible builds); the link
# time mark takes it when the build's own environment has none.
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  set(SORVO_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(SORVO_SOURCE_DATE_EPOCH "")
endif()

set(sorvo_embedded_version_template "${CMAKE_CURRENT_LIST_DIR}/EmbeddedVersion.cpp.in")
set(sorvo_link_time_mark_source "${CMAKE_CURRENT_LIST_DIR}/LinkTimeMark.cpp")
set(sorvo_stamp_link_time_script "${CMAKE_CURRENT_LIST_DIR}/StampLinkTime.cmake")

function(sorvo_embed_version target)
  foreach(part MAJOR MINOR PATCH TWEAK)
    set(value "${PROJECT_VERSION_${part}}")
    if(value STREQUAL "")
      set(value 0)
    endif()
    if(value GREATER 65535)
      message(FATAL_ERROR "Version part ${part} (${value}) does not fit 16 bits")
    endif()
    set(version_${part} ${value})
  endforeach()
  math(EXPR SORVO_VERSION_MS "(${version_MAJOR} << 16) | ${version_MINOR}" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR SORVO_VERSION_LS "(${version_PATCH} << 16) | ${version_TWEAK}" OUTPUT_FORMAT HEXADECIMAL)
  set(SORVO_EMBED_TARGET ${target})
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/${target}_EmbeddedVersion.cpp")
  configure_file("${sorvo_embedded_version_template}" "${generated}" @ONLY)
  target_sources(${target} PRIVATE "${generated}")

  # The pre-link step runs inside the link's own command, so the object is
  # there before the linker reads its command line.
  set(mark "${CMAKE_CURRENT_BINARY_DIR}/${target}_LinkTimeMark${CMAKE_CXX_OUTPUT_EXTENSION}")
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
  add_custom_command(TARGET ${target} PRE_LINK
    COMMAND "${CMAKE_COMMAND}" "-DCOMPILER=${CMAKE_CXX_COMPILER}" "-DFLAGS=${flags}"
            "-DSOURCE=${sorvo_link_time_mark_source}" "-DOBJECT=${mark}"
            "-DCONFIGURED_EPOCH=${SORVO_SOURCE_DATE_EPOCH}" -P "${sorvo_stamp_link_time_script}"
    VERBATIM)
  target_link_options(${target} PRIVATE "${mark}")
  set_property(TARGET ${target} APPEND PROPERTY ADDITIONAL_CLEAN_FILES "${mark}")
endfunction()
