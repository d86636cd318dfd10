# CKalmHzEingabePage: one heating line: name and shares, the transfer cascade, thermostat,
# temperatures, pump, distribution, storage and the three generation parts on a tab.
page 6025 "Heizung" cols 6
row
  static - "Name:"
  combo 5038 span 3 dropdown
  button 5236 "Strangergebnis" span 2
row
  static 5240 "" span 3
  static 5239 "" span 3
groupbox - "W\u00e4rme\u00fcbergabe" cols 6
  row
    combo 5026 span 3 droplist
    combo 5027 span 3 droplist
  row
    static - "Anordnung"
    combo 5028 span 5 droplist
  row
    static - "Regelung"
    combo 5029 span 5 droplist
  row
    check 5095 "Zus\u00e4tzliche Ventilatoren zur W\u00e4rmeverteilung" span 6
  row
    static - "Thermostatventil:"
    static 5184 "" span 4
    button 5183 "Auswahl..."
end
groupbox - "Systemtemperatur" cols 6
  row
    combo 5043 span 2 droplist
    static - "V:"
    edit 5215
    static - "R:"
    edit 5065
end
groupbox - "Heizkreis-Pumpe: " cols 6
  row
    radio 5055 "geregelt" span 2 group pumpe
    radio 5056 "ungeregelt" span 2 group pumpe
    radio 5057 "im Erzeuger" span 2 group pumpe
end
groupbox - "Verteilung" cols 6
  row
    static - "horizontal:" span 2
    radio 5092 "innerhalb" span 2 group horizontal
    radio 5093 "au\u00dferhalb" span 2 group horizontal
  row
    static - "vertikal:" span 2
    radio 5031 "innerhalb" span 2 group vertikal
    radio 5036 "au\u00dferhalb" span 2 group vertikal
end
groupbox - "Speicherung" cols 6
  row
    static 5181 "" span 5
    button 5182 "Auswahl..."
  row
    radio 5102 "innerhalb der therm. H\u00fclle" span 2 group speicher
    radio 5041 "au\u00dferhalb der therm. H\u00fclle im Keller" span 2 group speicher
    radio 5058 "au\u00dferhalb der therm. H\u00fclle im Dach" span 2 group speicher
end
groupbox - "W\u00e4rmerzeugung" cols 6
  row
    tab 5037 span 6
  row
    static 5180 "" span 5 size 480x60
    button 5179 "Auswahl..."
  # One part shows at a time: its check box and share edit share their cells.
  row
    check 5097 "Aufstellung innerhalb der thermischen H\u00fclle" span 6
    check 5098 "Aufstellung innerhalb der thermischen H\u00fclle" col 1 span 6
    check 5047 "Solaranlage vorhanden" col 1 span 6
  row
    static - "Deckungsanteil:"
    edit 5045 readonly
    edit 5049 col 2
    edit 5050 col 2
    static - "%" w 3
    button 5178 ">>" bitmap w 4
end
