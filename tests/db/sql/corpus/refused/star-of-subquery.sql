SELECT s.* FROM (SELECT id FROM customers) s
