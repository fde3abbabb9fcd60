SELECT SUM(total) FROM orders GROUP BY total
