# CKalmSonderregelungenPage: the ordinance's rule for components without recognised rules,
# heading, extract and closing note put in at initialisation.
dialog 6007 "Sonderregelungen nach GEG/Kalm" cols 6
row
  static 5345 "HEADER" span 6
row
  static 5274 "TEXT" span 6 size 580x150
row
  static 5346 "FOOTER" span 6
row
  button 1 "OK" default col 5
  button 2 "Abbrechen"
