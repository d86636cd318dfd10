# CKalmAllgemeineGebaeudedatenPage: construction, airtightness and thermal bridges, night
# setback, the additional data; the surface resistances and the temperature choice stay
# hidden.
page 6003 "Geb\u00e4udedaten" cols 6
groupbox 5067 "Bauart" cols 6
  row
    radio 5116 "Leicht" group bauweise
    radio 5117 "Schwer" group bauweise
end
groupbox 5068 "Dichtheit und W\u00e4rmebr\u00fccken" cols 6
  row
    static - "Geb\u00e4udedichtheit" span 2
    combo 5043 span 4 droplist ownerdraw
  row
    static - "W\u00e4rmebr\u00fccken-Einflu\u00df" span 2
    combo 1160 span 4 droplist ownerdraw
  row
    static - "\u0394U_WB" span 2
    edit 5118
    static - "W/m\u00b2K"
  row
    check 5120 "Ber\u00fccksichtigung des W\u00e4rmeverlusts von Bauteilen mit integrierten Heizfl\u00e4chen (dHT,FH)" span 6
  row
    static - "\u0394H_T,FH" span 2
    edit 5121
    static - "W/K"
end
groupbox 5081 "Nachtabsenkung (Normale Temperatur)" cols 6
  row
    check 5119 "Mit Nachtabsenkung" span 2
  row
    static - "Abschaltdauer" span 2
    edit 5122
    static - "h"
  row
    static - "Abgesenkte Temperatur" span 2
    edit 5123
    static - "\u00b0C"
end
groupbox 5069 "Zusatzdaten" cols 6
  row
    static - "Baujahr" span 2
    edit 5124 span 2
  row
    static - "\u00c4nderungsjahr" span 2
    edit 5125 span 2
  row
    static - "Geb\u00e4udeteil" span 2
    edit 5127 span 4
  row
    static - "Anzahl Wohneinheiten" span 2
    edit 5126
  row
    static - "Wohnfl\u00e4che" span 2
    edit 5064
    static - "m\u00b2"
    button 5178 ">>" bitmap
end
groupbox 5077 "Geb\u00e4ude mit" cols 6 hidden
  row
    radio 5000 "normalen Innentemperaturen" group temperatur span 3 hidden
    radio 5001 "niedrigen Innentemperaturen (kleiner 19\u00b0C)" group temperatur span 3 hidden
end
groupbox 5079 "W\u00e4rme\u00fcbergangswiderst\u00e4nde" cols 6 hidden
  row
    button 5213 "Widerst\u00e4nde anpassen..." span 2 hidden
end
