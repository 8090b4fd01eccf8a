# The settings store keeps its file in SQLite; nothing outside this folder touches SQLite.
target_link_libraries(${LARK_FOLDER_TARGET} PRIVATE SQLite::SQLite3)
