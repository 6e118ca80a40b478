# The relocatable folder goes to lib/velmora as it is; the program finds it through the link in bin/.
set(home lib/velmora)
install(PROGRAMS ${VELMORA_APP_DIR}/bin/velmora ${VELMORA_APP_DIR}/bin/velmora-decoder
    ${VELMORA_APP_DIR}/bin/velmora-developer DESTINATION ${home}/bin)
install(DIRECTORY ${VELMORA_RESOURCES_DIR} ${VELMORA_APP_DIR}/config DESTINATION ${home})

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/launcher)
file(CREATE_LINK ../${home}/bin/velmora ${PROJECT_BINARY_DIR}/launcher/velmora SYMBOLIC)
install(DIRECTORY ${PROJECT_BINARY_DIR}/launcher/ DESTINATION bin)

install(FILES ${PROJECT_SOURCE_DIR}/resources/velmora.desktop DESTINATION share/applications)
install(FILES ${PROJECT_BINARY_DIR}/art/skin/out/Images/GrayTheme/Other/windowIcon@2x.png
    DESTINATION share/icons/hicolor/256x256/apps RENAME velmora.png)
