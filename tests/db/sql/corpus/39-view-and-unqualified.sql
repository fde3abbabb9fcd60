SELECT order_id, total FROM big_orders WHERE total >= 150 OR total <= 5
