# Tests of the table window and the places editor.
