# The manifest of generated files (content/generated.json) as scripts/check-generated reads it, in a
# scratch tree holding the shared write step, the check script and two small generators:
#   cmake -DROOT=<repo> -DWORK=<scratch folder> -DPYTHON=<python3> -P GeneratedManifestTest.cmake
# A generated file edited by hand fails the check, named; so does a listed file that its generator no
# longer writes, a listed generator that is gone, a file two generators write and a damaged manifest.
# A hand-edited file that no generator lists passes. `check-generated --write` brings it all back.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT WORK OR NOT PYTHON)
  message(FATAL_ERROR "GeneratedManifestTest.cmake needs -DROOT, -DWORK and -DPYTHON.")
endif()

set(tree ${WORK}/tree)
set(gens ${tree}/content/generators)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${gens} ${tree}/scripts)
file(COPY ${ROOT}/content/generators/outputs.py DESTINATION ${gens})
file(COPY ${ROOT}/scripts/check-generated DESTINATION ${tree}/scripts)
execute_process(COMMAND git init -q WORKING_DIRECTORY ${tree} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "git init failed")
endif()

# generator(<name> <python list of (path below content/, text)>): an executable generator; the
# environment variable DROP leaves out the file it names.
function(generator name files)
  file(WRITE ${gens}/${name}.py "#!${PYTHON}\n"
       "import os, sys\n"
       "sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))\n"
       "import outputs\n"
       "docs = {p: t for p, t in ${files} if p != os.environ.get('DROP')}\n"
       "sys.exit(outputs.write_documents(docs, os.path.join(os.path.dirname(__file__), '..'), 1, sys.argv))\n")
  file(CHMOD ${gens}/${name}.py PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# run(<label> <expected exit code> <text stderr must contain, or "-"> <args...>)
function(run label expect needle)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${tree} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc STREQUAL "${expect}" OR (NOT needle STREQUAL "-" AND NOT err MATCHES "${needle}"))
    message(SEND_ERROR "${label}: exit ${rc} (want ${expect}), stderr: ${err}")
  endif()
endfunction()

set(check ${tree}/scripts/check-generated)
generator(panels "[('resources/a.json', '{}\\n'), ('resources/b.txt', 'b\\n')]")
generator(sounds "[('resources/c.txt', 'c\\n')]")
run("write panels" 0 "-" ${gens}/panels.py)
run("write sounds" 0 "-" ${gens}/sounds.py)
run("fresh tree" 0 "-" ${check})
file(READ ${tree}/content/generated.json manifest)
if(NOT manifest MATCHES "content/generators/panels.py" OR NOT manifest MATCHES "content/resources/b.txt")
  message(SEND_ERROR "write: the manifest lacks what panels.py wrote: ${manifest}")
endif()

# A content file no generator lists is edited by hand, and that is fine.
file(WRITE ${tree}/content/resources/hand.json "{\"edited\": true}\n")
run("hand-edited file" 0 "-" ${check})

# A generated file edited by hand fails, named; a write puts it back.
file(APPEND ${tree}/content/resources/a.json " ")
run("edited generated file" 1 "content/resources/a.json: edited by hand" ${check})
run("write after the edit" 0 "-" ${gens}/panels.py)
run("edit undone" 0 "-" ${check})

# A file its generator writes no more fails until the generator runs; then it is gone.
run("dropped file" 1 "no longer written: content/resources/b.txt" ${CMAKE_COMMAND} -E env DROP=resources/b.txt ${check})
run("write without the file" 0 "-" ${CMAKE_COMMAND} -E env DROP=resources/b.txt ${gens}/panels.py)
if(EXISTS ${tree}/content/resources/b.txt)
  message(SEND_ERROR "write without the file: b.txt is still there")
endif()
run("file dropped" 0 "-" ${CMAKE_COMMAND} -E env DROP=resources/b.txt ${check})

# A damaged manifest is read as empty, with a line; the next writes record everything again.
file(WRITE ${tree}/content/generated.json "{not json")
run("damaged manifest" 1 "generated.json is damaged" ${check})
run("rewrite panels" 0 "-" ${CMAKE_COMMAND} -E env DROP=resources/b.txt ${gens}/panels.py)
run("rewrite sounds" 0 "-" ${gens}/sounds.py)
run("manifest rebuilt" 0 "-" ${CMAKE_COMMAND} -E env DROP=resources/b.txt ${check})

# Two generators writing one file fight over it.
generator(sounds "[('resources/c.txt', 'c\\n'), ('resources/a.json', '{}\\n')]")
run("second writer" 0 "-" ${gens}/sounds.py)
run("one file, two generators" 1 "content/resources/a.json: written by more than one generator"
    ${CMAKE_COMMAND} -E env DROP=resources/b.txt ${check})
generator(sounds "[('resources/c.txt', 'c\\n')]")
run("one writer again" 0 "-" ${gens}/sounds.py)

# A generator that is gone leaves its files listed under its name: they fail until a write of every
# generator takes it out, with its untouched files.
file(REMOVE ${gens}/panels.py)
run("generator gone" 1 "content/resources/a.json: listed as written by content/generators/panels.py, which is no generator any more"
    ${check})
run("write after the generator went" 0 "-" ${check} --write)
if(EXISTS ${tree}/content/resources/a.json OR NOT EXISTS ${tree}/content/resources/c.txt)
  message(SEND_ERROR "write after the generator went: a.json should be gone and c.txt kept")
endif()
