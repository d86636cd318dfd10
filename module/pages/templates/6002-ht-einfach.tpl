# CKalmHtEinfachPage: A_N, A/Ve with the house types and the slider, q_h, the reference
# q_h and H_T', and the equivalent building (its button shown at initial update).
page 6002 "Schnelleingabe" cols 6
groupbox 5067 "Nutzfl\u00e4che An" cols 6
  row
    static - "Geben Sie hier die beheizte Nutzfl\u00e4che ein." span 6
  row
    combo 5014 span 2 simple
    static - "m\u00b2"
end
groupbox 5068 "Verh\u00e4ltnis A/Ve" cols 6
  row
    static - "Geben Sie hier das Verh\u00e4ltnis von beheizter Au\u00dfenfl\u00e4che zu beheiztem Volumen ein." span 6
  row
    listbox 1158 span 3 size 290x330 ownerdraw notify
    slider 5065 size 40x330 vertical noticks
    edit 5064
    static - "1/m"
end
groupbox 5069 "Heizw\u00e4rmebedarf qh" cols 6
  row
    static - "Geben Sie hier den erforderlichen Jahres- Heizw\u00e4rmebedarf ein." span 6
  row
    combo 5036 span 2 simple
    static - "kWh/(m\u00b2a)"
end
groupbox 5072 "Heizw\u00e4rmebedarf qh,Ref (Referenzgeb\u00e4ude)" cols 6
  row
    static - "Zur Bewertung im Energieausweis hier qh,Ref eingeben." span 4
    edit 5066
    static - "kWh/(m\u00b2a)"
  row
    static - "Zur Bewertung im Energieausweis hier HT' eingeben." span 4
    edit 1156
    static - "W/(m\u00b2K)"
end
groupbox 5073 "Ersatzgeb\u00e4ude mit gleichwertiger H\u00fclle erzeugen" cols 6
  row
    static - "Aus An, A/Ve und qh wird ein Geb\u00e4ude mit einfacher H\u00fclle erzeugt, dessen Heizw\u00e4rmebedarf dem eingegebenen entspricht." span 5
    button 5271 "Erzeugen" hidden
end
