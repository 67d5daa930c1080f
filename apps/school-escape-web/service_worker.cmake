# Writes sw.js with a digest of the built files, so each build gets a cache of its own.
set(all "")
foreach(f school-escape.js school-escape.wasm school-escape.data index.html)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND all ${h})
endforeach()
string(SHA256 digest "${all}")
string(SUBSTRING ${digest} 0 16 SE_BUILD_DIGEST)
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
