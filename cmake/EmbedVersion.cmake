# sorvo_embed_version(<target>): compiles into <target> the project's four-part
# version as fixed file information and the build time behind a marker, which
# GetFileVersionText and GetLinkTime read back from the file.
#
# The build time: SOURCE_DATE_EPOCH when set (reproducible builds), else the
# time of configuring.
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  set(SORVO_BUILD_TIME "$ENV{SOURCE_DATE_EPOCH}")
else()
  string(TIMESTAMP SORVO_BUILD_TIME "%s" UTC)
endif()

set(sorvo_embedded_version_template "${CMAKE_CURRENT_LIST_DIR}/EmbeddedVersion.cpp.in")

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
endfunction()
