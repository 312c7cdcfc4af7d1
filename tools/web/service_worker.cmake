# Writes the site's service worker (SW_OUT) from its template (SW_IN): the
# list of every file of the site (SITE) and a version made of their
# contents, so that each build that changes a file is a new version.
#   cmake -DSITE=... -DSW_IN=... -DSW_OUT=... -P service_worker.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} LIST_DIRECTORIES false ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(FILTER files EXCLUDE REGEX "(^|/)\\.")
list(SORT files)
set(hashes "")
set(quoted "'./'")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES ${quoted})
configure_file(${SW_IN} ${SW_OUT} @ONLY)
