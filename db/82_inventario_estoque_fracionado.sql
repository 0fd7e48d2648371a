-- The inventory keeps the stock as the product register holds it, with its
-- fractions (2,5 kg stays 2,5): the snapshot and the SPED Fiscal inventory
-- records read the quantity with three places.
ALTER TABLE INVENTARIO ALTER COLUMN ESTOQUE TYPE NUMERIC(18,3);
