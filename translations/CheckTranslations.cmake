# cmake -DLUPDATE=... -DLRELEASE=... -DSOURCE_DIR=... -DSOURCES=dirs -DLANGUAGES=list -DWORK=dir -P CheckTranslations.cmake
cmake_minimum_required(VERSION 3.25)
# Brings a copy of each shipped language up to date with the code, as the `translations`
# target would, and fails on any text that is unfinished there (new or changed in the code)
# or that the code no longer has; lrelease counts what it would ship.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(problems)
foreach(language IN LISTS LANGUAGES)
  set(copy ${WORK}/tilvex_${language}.ts)
  file(COPY_FILE ${SOURCE_DIR}/translations/tilvex_${language}.ts ${copy})
  execute_process(COMMAND ${LUPDATE} -locations none -extensions cpp,h ${SOURCES} -ts ${copy}
                  WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${LRELEASE} ${copy} -qm ${WORK}/tilvex_${language}.qm
                  OUTPUT_VARIABLE report COMMAND_ERROR_IS_FATAL ANY)
  string(STRIP "${report}" report)
  if(NOT report MATCHES "\\(([0-9]+) finished and 0 unfinished\\)" OR report MATCHES "Ignored")
    list(APPEND problems "tilvex_${language}.ts: ${report}")
  endif()
  # The texts themselves, so that whoever translates sees which.
  file(STRINGS ${copy} lines)
  set(source "")
  foreach(line IN LISTS lines)
    if(line MATCHES "<source>(.*)</source>")
      set(source "${CMAKE_MATCH_1}")
    elseif(line MATCHES "type=\"(unfinished|vanished|obsolete)\"")
      list(APPEND problems "tilvex_${language}.ts: ${CMAKE_MATCH_1}: ${source}")
    endif()
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}\nRefresh with `cmake --build <build> --target translations` and translate.")
endif()
