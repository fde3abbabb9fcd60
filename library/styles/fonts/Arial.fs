{
  "default": {"face": "Arial, Helvetica, sans-serif", "size": 13, "bold": false, "italic": false, "underline": false},
  "text1": {},
  "text2": {"size": 12},
  "caption1": {"size": 15, "bold": true},
  "caption2": {"size": 14, "bold": true},
  "label1": {"size": 13, "bold": true},
  "label2": {"size": 12},
  "header1": {"size": 24},
  "header2": {"size": 20},
  "header3": {"size": 17, "bold": true},
  "header4": {"size": 15, "bold": true},
  "button1": {"size": 13, "bold": true},
  "button2": {"size": 13}
}
