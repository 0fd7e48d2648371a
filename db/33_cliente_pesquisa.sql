-- Indexes of the customer search: the customers of a city and those of a
-- salesperson, each list in name order. The name, trade name, CPF and CNPJ
-- indexes are already there.
CREATE INDEX IDX_CLIENTE_CIDADE_RAZAO ON CLIENTE (CIDADE, RAZAO);
CREATE INDEX IDX_CLIENTE_VENDEDOR_RAZAO ON CLIENTE (VENDEDOR, RAZAO);
