# CKalmProjektPage: the frame of the efficiency scale and the project-wide dialogs; the
# surface resistances stay hidden.
page 6052 "GEG/Kalm-Projekt" cols 6
row
  static 5248 "" span 6 size 588x294
row
  button 5057 "Wirtschaftlichkeit..." span 2
  button 5058 "Energiekosten Voreinstellung..." span 2
  button 5213 "Widerst\u00e4nde anpassen..." span 2 hidden
