# CKalmAPage: its controls come with the page.
page 6004 "H\u00fcllfl\u00e4che" cols 4
