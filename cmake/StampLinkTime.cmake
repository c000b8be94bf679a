# Run with cmake -P right before a program is linked (sorvo_embed_version adds
# it as the program's pre-link step): compiles LinkTimeMark.cpp with the
# current time into OBJECT, which the link that follows takes in. The mark is
# thus renewed by every link, however long ago the tree was configured.
#
# For reproducible builds SOURCE_DATE_EPOCH replaces the current time: taken
# from the environment of the build, else from the one seen at configure time
# (CONFIGURED_EPOCH, empty when there was none).
#
#   -DCOMPILER=<c++ compiler> -DFLAGS=<list of flags> -DSOURCE=<LinkTimeMark.cpp>
#   -DOBJECT=<object to write> -DCONFIGURED_EPOCH=<seconds or empty>
if("$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  set(seconds "$ENV{SOURCE_DATE_EPOCH}")
elseif(CONFIGURED_EPOCH MATCHES "^[0-9]+$")
  set(seconds "${CONFIGURED_EPOCH}")
else()
  string(TIMESTAMP seconds "%s" UTC)
endif()

execute_process(
  COMMAND "${COMPILER}" ${FLAGS} "-DSORVO_LINK_TIME=${seconds}" -c "${SOURCE}" -o "${OBJECT}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Compiling the link time mark ${OBJECT} failed (${result})")
endif()
