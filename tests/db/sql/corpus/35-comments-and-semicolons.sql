/* monthly report */ SELECT name, -- the name
  city
FROM customers;;
