# The localized-text table reads its JSON files with nlohmann-json (linked through lark_core);
# it needs no backend library.
