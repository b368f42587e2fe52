# cmake -DBUILD_DIR=<build tree> -DSTAGE=<scratch folder> -P ValidateInstall.cmake
cmake_minimum_required(VERSION 3.25)
# Installs the build under STAGE/usr and checks the installed files the way a desktop and
# a software centre read them. Fails on the first problem.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}/usr OUTPUT_QUIET
                COMMAND_ERROR_IS_FATAL ANY)

set(usr ${STAGE}/usr)
set(id example.quorvane.tilvex)
foreach(file bin/tilvex share/applications/${id}.desktop share/metainfo/${id}.metainfo.xml
             share/icons/hicolor/scalable/apps/tilvex.svg share/man/man1/tilvex.1.gz
             share/doc/tilvex/copyright share/doc/tilvex/changelog.gz
             share/tilvex/translations/tilvex_de.qm share/tilvex/translations/tilvex_fr.qm
             share/tilvex/translations/tilvex_es.qm share/tilvex/translations/tilvex_pt_BR.qm)
  if(NOT EXISTS ${usr}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

execute_process(COMMAND desktop-file-validate ${usr}/share/applications/${id}.desktop COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND appstreamcli validate --no-net --explain ${usr}/share/metainfo/${id}.metainfo.xml
                COMMAND_ERROR_IS_FATAL ANY)

# The entry starts the installed binary and names the installed icon.
file(STRINGS ${usr}/share/applications/${id}.desktop entry)
foreach(expected "Exec=tilvex --import=%f" "Icon=tilvex" "Categories=Office;Finance;"
        "MimeType=text/csv;application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;")
  if(NOT expected IN_LIST entry)
    message(FATAL_ERROR "${id}.desktop lacks ${expected}")
  endif()
endforeach()
execute_process(COMMAND ${usr}/bin/tilvex --version OUTPUT_VARIABLE version COMMAND_ERROR_IS_FATAL ANY)
if(NOT version MATCHES "^tilvex [0-9]")
  message(FATAL_ERROR "tilvex --version printed: ${version}")
endif()
