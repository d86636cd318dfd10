# CKalmAllgemeineAnlagendatenPage: how the installation is entered, its age and balancing,
# hot water, cooling (2009), the free district-heating carrier and the on-site electricity
# of GEG 2020. The new/existing radios are created hidden; the page shows them.
page 6041 "Anlagentechnik" cols 6
groupbox - "Erfassung Anlage" cols 6
  row
    radio 5206 "Auswahl \u00fcber Schemata" group verfahren span 3
    radio 5207 "Detailliert Heizung/Trinkwasser/L\u00fcftung" group verfahren span 3
  row
    check 5269 "mehrere Str\u00e4nge anlegen" col 4 span 3
end
groupbox - "Anlagendaten" cols 6
  row
    radio 5208 "Neuanlage (ab 1995)" group bestand span 3 hidden
    radio 5209 "Bestandsanlage (bis 1994)" group bestand span 3 hidden
  row
    static - "Baujahr Anlage" span 2
    edit 5249
  row
    check 5266 "Anlage ist hydraulisch abgeglichen" span 6
end
groupbox - "Trinkwassererw\u00e4rmung (Wohngeb\u00e4ude)" cols 6
  row
    combo 5045 span 6 droplist
end
groupbox 5324 "K\u00fchlung bei zu errichtenden Wohngeb\u00e4uden" cols 6
  row
    combo 5046 span 6 droplist
  row
    static 5325 "Nutzfl\u00e4che, K\u00fchlung" span 2
    edit 5253
    static 5326 "m\u00b2"
    static 5014 "" span 2
end
groupbox - "" cols 6
  row
    check 5278 "frei definierbarer Energietr\u00e4ger f\u00fcr Nah-/ und Fernw\u00e4rme/\nKWK-Anlage" span 6
  row
    static - "Name" span 2
    edit 5250 span 4
  row
    static - "Prim\u00e4renergiefaktor" span 2
    edit 5251
  row
    static - "CO2-Emission" span 2
    edit 5252
    static - "g/kWh"
  row
    static - "Energietyp nach Angaben des W\u00e4rmenetzbetreibers:" span 3
    combo 5047 span 3 droplist
end
groupbox 5327 "" cols 6
  row
    check 5270 "Verwendung von Anlagen zur Stromerzeugung aus erneuerbaren Energien" span 6
  row
    static 5365 "Nennleistung" span 3
    edit 5254
    static 5367 "kW"
  row
    static 5366 "j\u00e4hrlicher absoluter elektrischer Energiebedarf" span 3
    edit 5255
    static 5079 "kWh/a"
  row
    check 5271 "Einsatz eines elektrochemischen Speichers, Nennkapazit\u00e4t:" span 3
    edit 5256
    static 5080 "kWh"
  row
    static 5368 "Anzahl beheizter/gek\u00fchlter Geschosse" span 3
    edit 5257
end
