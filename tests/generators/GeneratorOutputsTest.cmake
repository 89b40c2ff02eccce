# The write-or-check step the generators share (content/generators/outputs.py), driven through the
# catalogue generator into a scratch folder:
#   cmake -DROOT=<repo> -DWORK=<scratch folder> -DPYTHON=<python3> -P GeneratorOutputsTest.cmake
# A --check never writes, and names each missing or altered file with exit 1; a run without --check
# brings the folder back to the committed output.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT WORK OR NOT PYTHON)
  message(FATAL_ERROR "GeneratorOutputsTest.cmake needs -DROOT, -DWORK and -DPYTHON.")
endif()

set(generator ${ROOT}/content/generators/catalogue.py)
set(out ${WORK}/catalogue)
set(probe ${out}/SRTags.h)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# run(<label> <expected exit code> <text stderr must contain, or "-"> <args...>)
function(run label expect needle)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc STREQUAL "${expect}" OR (NOT needle STREQUAL "-" AND NOT err MATCHES "${needle}"))
    message(SEND_ERROR "${label}: exit ${rc} (want ${expect}), stderr: ${err}")
  endif()
endfunction()

# Missing files are stale, and --check creates nothing.
run("check, empty folder" 1 "SRTags.h" ${generator} --check --out ${out})
if(EXISTS ${out})
  message(SEND_ERROR "check, empty folder: --check wrote ${out}")
endif()
run("write" 0 "-" ${generator} --out ${out})
run("check, fresh output" 0 "-" ${generator} --check --out ${out})
foreach(name SRTags.h SRScenes.cpp SRResources.h)
  if(NOT EXISTS ${out}/${name})
    message(SEND_ERROR "write: ${name} missing")
  endif()
endforeach()

# One altered file: reported by name, left as it is by --check, put back by a write.
file(APPEND ${probe} "// edited by hand\n")
file(READ ${probe} altered)
run("check, altered file" 1 "out of date: SRTags.h \\(run " ${generator} --check --out ${out})
file(READ ${probe} after)
if(NOT after STREQUAL altered)
  message(SEND_ERROR "check, altered file: --check rewrote SRTags.h")
endif()
run("write, altered file" 0 "-" ${generator} --out ${out})
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${probe} ${ROOT}/game/catalogue/SRTags.h RESULT_VARIABLE differ)
if(differ)
  message(SEND_ERROR "write, altered file: SRTags.h differs from the committed one")
endif()

# A document whose path climbs out of the root is refused, and nothing is written.
file(WRITE ${WORK}/escape.py "import sys\n"
     "sys.path.insert(0, '${ROOT}/content/generators')\n"
     "import outputs\n"
     "docs = {'a.json': {}, '../escaped.json': {}}\n"
     "sys.exit(outputs.write_documents(docs, '${out}/sub', 1, ['escape.py']))\n")
run("path outside the root" 2 "refusing to write outside" ${PYTHON} ${WORK}/escape.py)
if(EXISTS ${out}/escaped.json OR EXISTS ${out}/sub)
  message(SEND_ERROR "path outside the root: a file was written")
endif()
