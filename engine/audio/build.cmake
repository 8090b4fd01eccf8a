# Sound output goes through OpenAL Soft; nothing outside this folder touches OpenAL.
target_link_libraries(${LARK_FOLDER_TARGET} PRIVATE OpenAL::OpenAL)
