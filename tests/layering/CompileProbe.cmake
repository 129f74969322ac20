# cmake -DCOMPILER=... -DINCLUDES=a|b|... -DHEADER=x/y.h -DPROBE=Probe.cpp -DEXPECT=compiles|refused -P CompileProbe.cmake
# Compiles the probe with one library's include folders (| between them) and checks the outcome:
# "compiles", or "refused" because the header is not to be found from that library.
string(REPLACE "|" ";" includes "${INCLUDES}")
set(flags "")
foreach(dir IN LISTS includes)
  list(APPEND flags "-I${dir}")
endforeach()
execute_process(
  COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} "-DFLUME_PROBE_HEADER=\"${HEADER}\"" ${PROBE}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(EXPECT STREQUAL "compiles")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} should compile here but did not:\n${err}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "${HEADER} compiled where the layering forbids it")
# gcc says "x.h: No such file", clang "'x.h' file not found".
elseif(NOT err MATCHES "${HEADER}(: No such file|' file not found)")
  message(FATAL_ERROR "${HEADER} failed to compile, but not for want of the header:\n${err}")
endif()
