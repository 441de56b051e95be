# What `cmake --install` puts where (GNU folders, relative to the prefix):
#   bin/limbfall                                           the game
#   share/limbfall/                                        its data: assets/ without the sources of made
#                                                          content, with the sounds the build renders
#   share/applications/<app id>.desktop                    the desktop entry
#   share/icons/hicolor/scalable/apps/<app id>.svg         the icon, and PNGs of 16 to 512 pixels
#   share/metainfo/<app id>.metainfo.xml                   AppStream data for software centres
#   share/man/man6/limbfall.6.gz                           the manual page
# The game finds its data relative to its executable (src/app/GameDataLocation.h), so an installed
# tree still runs after it has been moved. The Debian package is made by cmake/Package.cmake;
# tests/packaging/ checks an install into a scratch prefix and the package.
include(GNUInstallDirs)

set(LIMBFALL_APP_ID "example.limbfall.Limbfall" CACHE STRING
    "Reverse-domain id of the desktop entry, icon and AppStream data")
set(LIMBFALL_HOMEPAGE "https://limbfall.example/" CACHE STRING "Home page named in the AppStream data")
set(LIMBFALL_SCREENSHOT_URL "${LIMBFALL_HOMEPAGE}screenshots" CACHE STRING
    "Address under which the AppStream screenshots are published")

set(LIMBFALL_DATA_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/limbfall")
set(LIMBFALL_FULL_DATA_DIR "${CMAKE_INSTALL_FULL_DATADIR}/limbfall")
file(RELATIVE_PATH limbfall_relative_data "${CMAKE_INSTALL_FULL_BINDIR}" "${LIMBFALL_FULL_DATA_DIR}")
file(RELATIVE_PATH limbfall_build_rendered "${CMAKE_BINARY_DIR}" "${LIMBFALL_RENDERED_ASSET_DIR}")
target_compile_definitions(limbfall_app PRIVATE
  LIMBFALL_RELATIVE_DATA_DIR="${limbfall_relative_data}"
  LIMBFALL_INSTALL_DATA_DIR="${LIMBFALL_FULL_DATA_DIR}"
  LIMBFALL_BUILD_RENDERED_DIR="${limbfall_build_rendered}")

# A build tree runs as it is: the executable finds the checkout's data through this link.
if(NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR AND NOT EXISTS "${CMAKE_BINARY_DIR}/assets")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_BINARY_DIR}/assets" SYMBOLIC)
endif()

install(TARGETS limbfall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The sources of content that tools and the build make (content scripts, music scores, the sound
# effects' recipe) stay behind; what they make is installed instead.
set(LIMBFALL_CONTENT_SOURCES "*.py" "*.score" "*.sfx")
set(limbfall_exclude)
foreach(pattern ${LIMBFALL_CONTENT_SOURCES} "__pycache__")
  list(APPEND limbfall_exclude PATTERN "${pattern}" EXCLUDE)
endforeach()
install(DIRECTORY assets/ DESTINATION ${LIMBFALL_DATA_INSTALL_DIR} ${limbfall_exclude})
if(NOT LIMBFALL_RENDERED_ASSET_DIR)
  message(FATAL_ERROR "LIMBFALL_RENDERED_ASSET_DIR is not set: the rendered sounds cannot be installed")
endif()
install(DIRECTORY "${LIMBFALL_RENDERED_ASSET_DIR}/" DESTINATION ${LIMBFALL_DATA_INSTALL_DIR}
  PATTERN ".rendered" EXCLUDE)

set(limbfall_generated "${CMAKE_BINARY_DIR}/packaging")
configure_file(packaging/limbfall.desktop.in "${limbfall_generated}/${LIMBFALL_APP_ID}.desktop" @ONLY)
configure_file(packaging/limbfall.metainfo.xml.in "${limbfall_generated}/${LIMBFALL_APP_ID}.metainfo.xml" @ONLY)
configure_file(packaging/limbfall.6.in "${limbfall_generated}/limbfall.6" @ONLY)
install(FILES "${limbfall_generated}/${LIMBFALL_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${limbfall_generated}/${LIMBFALL_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the SVG as drawn, and PNGs rasterised from it by the build (none is committed).
set(limbfall_icon "${CMAKE_SOURCE_DIR}/assets/art/limbfall-icon.svg")
set(LIMBFALL_ICON_SIZES 16 22 24 32 48 64 128 256 512)
install(FILES "${limbfall_icon}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME "${LIMBFALL_APP_ID}.svg")
find_program(LIMBFALL_RSVG_CONVERT rsvg-convert)
if(LIMBFALL_RSVG_CONVERT)
  set(limbfall_icon_pngs)
  foreach(size ${LIMBFALL_ICON_SIZES})
    set(png "${limbfall_generated}/icons/${size}x${size}/${LIMBFALL_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${limbfall_generated}/icons/${size}x${size}"
      COMMAND ${LIMBFALL_RSVG_CONVERT} --width=${size} --height=${size} --output "${png}" "${limbfall_icon}"
      DEPENDS "${limbfall_icon}"
      COMMENT "Drawing the ${size} pixel icon"
      VERBATIM)
    list(APPEND limbfall_icon_pngs "${png}")
    install(FILES "${png}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(limbfall_icons ALL DEPENDS ${limbfall_icon_pngs})
else()
  message(WARNING "rsvg-convert (Debian package librsvg2-bin) is missing: the install gets the SVG icon only")
endif()

# Manual pages are installed compressed, as Debian's policy asks.
add_custom_command(OUTPUT "${limbfall_generated}/limbfall.6.gz"
  COMMAND sh -c "gzip -9 -n -c limbfall.6 > limbfall.6.gz"
  DEPENDS "${limbfall_generated}/limbfall.6"
  WORKING_DIRECTORY "${limbfall_generated}"
  VERBATIM)
add_custom_target(limbfall_manual ALL DEPENDS "${limbfall_generated}/limbfall.6.gz")
install(FILES "${limbfall_generated}/limbfall.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The files every install holds, for tests/packaging/: "data" names the data folder, whose files
# mirror assets/ (less the "source" patterns) and the build's "rendered" folder; "file" lines name
# single files; "configured-data" is the data folder of the prefix the build was made for.
set(limbfall_expected "data ${LIMBFALL_DATA_INSTALL_DIR}\n" "configured-data ${LIMBFALL_FULL_DATA_DIR}\n"
  "rendered ${LIMBFALL_RENDERED_ASSET_DIR}\n"
  "file ${CMAKE_INSTALL_BINDIR}/limbfall\n"
  "file ${CMAKE_INSTALL_DATADIR}/applications/${LIMBFALL_APP_ID}.desktop\n"
  "file ${CMAKE_INSTALL_DATADIR}/metainfo/${LIMBFALL_APP_ID}.metainfo.xml\n"
  "file ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps/${LIMBFALL_APP_ID}.svg\n"
  "file ${CMAKE_INSTALL_MANDIR}/man6/limbfall.6.gz\n")
foreach(size ${LIMBFALL_ICON_SIZES})
  list(APPEND limbfall_expected "file ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps/${LIMBFALL_APP_ID}.png\n")
endforeach()
foreach(pattern ${LIMBFALL_CONTENT_SOURCES})
  list(APPEND limbfall_expected "source ${pattern}\n")
endforeach()
string(JOIN "" limbfall_expected ${limbfall_expected})
file(WRITE "${limbfall_generated}/expected-install.txt" "${limbfall_expected}")

if(LIMBFALL_TESTS)
  # Scratch installs of this build: every file in place, and the installed game plays a match. Run
  # alone: installing and compressing would load the machine under tests that run on the wall clock.
  add_test(NAME PackagingTest.InstallIntoAScratchPrefixHoldsEveryFileAndPlays
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/packaging/check-install.sh" "${CMAKE_BINARY_DIR}")
  set_tests_properties(PackagingTest.InstallIntoAScratchPrefixHoldsEveryFileAndPlays PROPERTIES
    TIMEOUT 600 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
