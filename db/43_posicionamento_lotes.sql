-- Indexes of the runs over customers and of the searches' positioning.
--
-- The purchase-interval run reads, customer by customer, that customer's
-- approved orders of a period: by company, customer, situation and issue
-- date, so that each customer's read touches its own orders only.
CREATE INDEX IDX_PEDIDO_CLIENTE_EMISSAO ON PEDIDO (EMPRESA, CLIENTE, SITUACAO, EMISSAO);

-- Typing in a search positions the list by the column it is sorted by,
-- reading from the first row at or after the text: the order column needs
-- an index behind the list's own conditions. The customer, supplier,
-- carrier, city, product and account lists have theirs (16, 28, 33); the
-- products of one brand or of one group are listed by description.
CREATE INDEX IDX_PRODUTO_MARCA_DESCRICAO ON PRODUTO (EMPRESA, MARCA, DESCRICAO);
CREATE INDEX IDX_PRODUTO_GRUPO_DESCRICAO ON PRODUTO (EMPRESA, GRUPO, DESCRICAO);
