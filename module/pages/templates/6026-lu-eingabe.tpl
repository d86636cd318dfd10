# CKalmLuEingabePage: one ventilation line: name and shares, active flag, the unit in up to five
# cascading lists, air change, air-heating options, duct location and the duct sections.
page 6026 "L\u00fcftung" cols 6
row
  static 5232 "Name:"
  combo 5231 span 3 dropdown
  button 5238 "Strangergebnis" span 2
row
  static 5240 "" span 3
  static 5239 "" span 3
row
  check 5113 "L\u00fcftungsanlage aktiv" span 6
groupbox - "L\u00fcftungssystem" cols 6
  row
    combo 5026 span 6 droplist
  row
    combo 5032 span 6 droplist
  row
    combo 5033 span 6 droplist
  row
    combo 5034 span 6 droplist
  row
    combo 5035 span 6 droplist
  row
    static - "Systembeschreibung:"
    static 5103 "" span 5 size 480x40
end
row
  static - "Luftwechsel:"
  combo 5036 dropdown
row
  check 5104 "Wohnungsl\u00fcftungsanlage mit Lufttemperatur > 20\u00b0" span 6
row
  check 5105 "Anordnung der Luftausl\u00e4sse \n\u00fcberwiegend im Au\u00dfenwandbereich" span 6
row
  check 5106 "ohne Einzelraumregelung" span 3
  check 5107 "mit zentraler Vorregelung" span 3
row
  check 5112 "zus\u00e4tzliche Ventilatoren an den Luftausl\u00e4ssen" span 6
groupbox - "W\u00e4rmeverluste der L\u00fcftungskan\u00e4le (vereinfacht)" cols 6
  row
    radio 5111 "innerhalb der thermischen H\u00fclle" span 2 group kanal
    radio 5109 "au\u00dferhalb der thermischen H\u00fclle im Keller" span 2 group kanal
    radio 5110 "au\u00dferhalb der thermischen H\u00fclle im Dach" span 2 group kanal
end
groupbox - "W\u00e4rmeverluste der L\u00fcftungskan\u00e4le (differenziert)" cols 6
  row
    custom 1370 class QuoGrid span 6 size 592x140
end
