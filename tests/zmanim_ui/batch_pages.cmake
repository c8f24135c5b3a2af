# The series of the zmanim window (web pages, book, plates, 'hamets list).
almavor_add_test(zmanim_batch_pages_tests DATA SOURCES zmanim_ui/batch_pages_test.cpp LIBS almavor_zmanim_batch_pages)
