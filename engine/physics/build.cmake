# Bullet simulates the physics world; nothing outside this folder includes Bullet headers.
target_link_libraries(${LARK_FOLDER_TARGET} PRIVATE PkgConfig::BULLET)
