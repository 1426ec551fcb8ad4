# Fails when a file of src/ includes a header of a folder it must not depend
# on. Run as: cmake -DROOT=<source dir> -P CheckLayers.cmake
#
# The folders, from the bottom up (the README's layout table says the same):
#   core/                     includes only core/
#   layouts/, pcasp/          the core
#   generation/, lookups/     the core and the layouts; no subsystem
#   trialbalance/, import/, procurement/, planning/
#                             the above; never monthly/
#   monthly/                  the above (its balancete uses the trial-balance
#                             calculation); the import window is opened
#                             through the openers the program gives
#   tools/                    the core
#   app/                      everything: the one place that knows every
#                             subsystem
set(subsystems "monthly|procurement|planning|import|trialbalance|tools|pcasp|app")
set(rules
  "core|(layouts|generation|lookups|${subsystems})/"
  "layouts|(generation|lookups|${subsystems})/"
  "pcasp|(generation|lookups|layouts|monthly|procurement|planning|import|trialbalance|tools|app)/"
  "generation|(lookups|${subsystems})/"
  "lookups|(generation|${subsystems})/"
  "trialbalance|(monthly|procurement|planning|import|tools|app)/"
  "import|(monthly|procurement|planning|trialbalance|tools|app)/"
  "procurement|(monthly|planning|import|trialbalance|tools|app)/"
  "planning|(monthly|procurement|import|trialbalance|tools|app)/"
  "monthly|(procurement|planning|import/ui|tools|app)/"
  "tools|(generation|lookups|monthly|procurement|planning|import|trialbalance|pcasp|app)/")
set(violations "")
foreach(rule IN LISTS rules)
  string(FIND "${rule}" "|" bar)
  string(SUBSTRING "${rule}" 0 ${bar} folder)
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${rule}" ${start} -1 forbidden)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/src/${folder}/*.cpp ${ROOT}/src/${folder}/*.h)
  list(SORT files)
  foreach(f IN LISTS files)
    file(STRINGS ${ROOT}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      list(APPEND violations "${f}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(violations)
  list(LENGTH violations count)
  string(REPLACE ";" "\n" violations "${violations}")
  message(FATAL_ERROR "${count} includes cross a folder's dependency direction:\n${violations}")
endif()
