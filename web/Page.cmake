# The game for the browser (included by app/CMakeLists.txt in the web preset): trelvex.js,
# trelvex.wasm and trelvex.data (the assets and the fonts) next to the page web/index.html, all
# in build/web/site/. scripts/web.sh builds and serves it.
set(web_out ${CMAKE_BINARY_DIR}/site)
set_target_properties(trelvex PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_out})

# Library functions SDL's audio calls from JavaScript; written to a file because CMake would
# mangle the dollar signs on the command line.
set(web_funcs ${CMAKE_BINARY_DIR}/web/library-funcs.txt)
file(WRITE ${web_funcs} "$autoResumeAudioContext\n$dynCall\n")

set(fonts /usr/share/fonts/truetype/dejavu)
target_link_options(trelvex PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_funcs}"
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
  # The assets without their sources (levels are compiled, layouts generated) and the fonts
  # at the path the renderer looks for them.
  # (SHELL: keeps CMake from folding the repeated switches into one.)
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file *.py" "SHELL:--exclude-file *.level"
  # The levels come in a package of their own after the first frame (below).
  "SHELL:--exclude-file */assets/levels/*"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
set_property(TARGET trelvex APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js)

# The levels: a package the page fetches once the game is up (web/page.js), so the first
# frame waits for none of them; a ride that starts before they are in waits a frame or more
# (engine/platform/Content.h).
file(GLOB web_levels CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/levels/*.json)
add_custom_command(OUTPUT ${web_out}/trelvex-levels.data ${web_out}/trelvex-levels.js
  COMMAND python3 /usr/share/emscripten/tools/file_packager.py ${web_out}/trelvex-levels.data
          --preload ${PROJECT_SOURCE_DIR}/assets/levels@/assets/levels
          --exclude "*.py" "*.level" "*/source"
          --js-output=${web_out}/trelvex-levels.js --no-node
  DEPENDS ${web_levels}
  COMMENT "Packing the levels for the browser"
  VERBATIM)
add_custom_target(trelvex-levels-package DEPENDS ${web_out}/trelvex-levels.data)
add_dependencies(trelvex trelvex-levels-package)

# The page, its worker, manifest and icons, every file stamped with this build's version and
# compressed (web/finish.mjs), then the figures of what a player downloads.
foreach(page_file index.html page.js sw.js manifest.webmanifest finish.mjs icons.py)
  set_property(TARGET trelvex APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/${page_file})
endforeach()
add_custom_command(TARGET trelvex POST_BUILD
  COMMAND python3 ${PROJECT_SOURCE_DIR}/web/icons.py ${web_out}
  COMMAND node ${PROJECT_SOURCE_DIR}/web/finish.mjs ${PROJECT_SOURCE_DIR}/web ${web_out}
  COMMAND python3 ${PROJECT_SOURCE_DIR}/web/size.py ${web_out}
  VERBATIM)

# The browser's seams checked in the page by web/check.mjs (web/SeamCheck.cpp, web/seams.html).
add_executable(trelvex-seams ${PROJECT_SOURCE_DIR}/web/SeamCheck.cpp)
target_link_libraries(trelvex-seams PRIVATE trelvex_engine)
set_target_properties(trelvex-seams PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_out})
target_link_options(trelvex-seams PRIVATE -fexceptions -sALLOW_MEMORY_GROWTH=1 -sFETCH=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js")
add_custom_command(TARGET trelvex-seams POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/seams.html
          ${web_out}/seams.html
  VERBATIM)
