# Installation: `cmake --install <build folder> --prefix <folder>` puts the
# program and its resources (style sheets, logos, script, page templates,
# module list) together into <prefix>/lib/kvo, where the program looks for
# them beside itself, and makes <prefix>/bin/kvo a symbolic link to the
# program: with <prefix>/bin on the search path, kvo runs from any folder and
# finds them through the link.
set(KVO_INSTALL_DIR lib/kvo)
install(TARGETS kvo RUNTIME DESTINATION ${KVO_INSTALL_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/files/ DESTINATION ${KVO_INSTALL_DIR})
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../${KVO_INSTALL_DIR}/kvo \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/kvo\" SYMBOLIC)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/kvo -> ../${KVO_INSTALL_DIR}/kvo\")
")
