# CWirtschaftDlg: its controls come with the economy dialog.
dialog 6048 "Wirtschaftlichkeit" cols 1
