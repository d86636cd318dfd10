# CKalmTWEingabePage: one hot-water line: name and shares, circulation, pipes, supply kind with
# its counts, the storage and the three generation parts on a tab.
page 6024 "Eingaben" cols 6
row
  static - "Name:"
  combo 5042 span 3 dropdown
  button 5237 "Strangergebnis" span 2
row
  static 5240 "" span 3
  static 5239 "" span 3
row
  radio 5027 "ohne Zirkulation" span 3 group zirkulation
  radio 5028 "mit Zirkulation" span 3 group zirkulation
row
  static - "Leitungsverlegung:" span 2
  radio 5029 "innerhalb" span 2 group verlegung
  radio 5030 "au\u00dferhalb" span 2 group verlegung
row
  radio 5023 "geb\u00e4udezentral" span 2 group versorgung
  radio 5034 "wohnungszentral" span 2 group versorgung
  radio 5035 "dezentral  => Pro Erzeuger sind angeschlossen:" span 2 group versorgung
row
  edit 5038 col 2
  static - "x 1 Raum, 1 Zapfstelle (z.B. Untertischger\u00e4t)" span 4
row
  edit 5039 col 2
  static - "x 1 Raum, mehrere Zapfstellen (z.B. Badezimmer)" span 4
row
  edit 5040 col 2
  static - "x  2 R\u00e4ume mit gemeinsamer Installationswand" span 4
row
  edit 5025 col 2 hidden
  static - "WE ( Wohneinheiten )" span 4 hidden
groupbox - "Trinkwarmwasserspeicherung" cols 6
  row
    static 5181 "" span 5 size 480x60
    button 5182 "Auswahl..."
  row
    radio 5032 "innerhalb der therm. H\u00fclle" span 2 group speicher
    radio 5041 "au\u00dferhalb der therm. H\u00fclle im Keller" span 2 group speicher
    radio 5051 "au\u00dferhalb der therm. H\u00fclle im Dach" span 2 group speicher
  row
    check 5139 "Umw\u00e4lzpumpe ist Bestandteil des W\u00e4rmeerzeugers" span 6
end
groupbox - "W\u00e4rmerzeugung" cols 6
  row
    tab 5037 span 6
  row
    static 5216 "Erzeuger von:"
    combo 5026 span 5 droplist
  row
    static 5180 "" span 5 size 480x60
    button 5179 "Auswahl..."
  # One part shows at a time: its share edit shares the cell.
  row
    static - "Deckungsanteil:"
    edit 5045 readonly
    edit 5049 col 2
    edit 5050 col 2
    static - "%" w 3
    button 5178 ">>" bitmap w 4
end
