# The Debian package, made from the install rules of cmake/Install.cmake:
#   cmake --build build && (cd build && cpack -G DEB)      ->  build/limbfall_<version>_<arch>.deb
#   apt-get install ./build/limbfall_*.deb
# The shared libraries the game links are found by dpkg-shlibdeps (package dpkg-dev) and become the
# package's dependencies; ca-certificates is added by hand, since the web client checks TLS against
# the system's certificates and nothing links it.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "limbfall")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Limbfall developers")
set(CPACK_PACKAGE_CONTACT "The Limbfall developers <developers@limbfall.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics-driven ragdoll fighting game")
set(CPACK_PACKAGE_DESCRIPTION
  "Limbfall is a two-dimensional fighting game in which every fighter is a ragdoll stick figure made of rigid parts and joints. Blows are physical contacts, with slow motion and a camera zoom on every hit. It has story levels with missions, an endless mode and two-player modes on one device.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/build-")

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LIMBFALL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ca-certificates")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

if(LIMBFALL_TESTS AND NOT LIMBFALL_SANITIZE)
  # No sanitizer build is ever packaged, so the package is only checked from an ordinary build. Run
  # alone, like the install check.
  add_test(NAME PackagingTest.DebianPackageDeclaresItsDependenciesAndRunsFromAScratchRoot
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/packaging/check-package.sh" "${CMAKE_BINARY_DIR}")
  set_tests_properties(PackagingTest.DebianPackageDeclaresItsDependenciesAndRunsFromAScratchRoot PROPERTIES
    TIMEOUT 900 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
