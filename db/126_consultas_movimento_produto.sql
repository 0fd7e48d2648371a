-- Index of the product movement consults: the purchases of a company by
-- situation and date, as the sales orders already have
-- (IDX_PEDIDO_SITUACAO_EMISSAO); the items of both are found by company and
-- product (IDX_USO_PEDIDO_ITEM_PRODUTO, IDX_USO_COMPRA_ITEM_PRODUTO).
CREATE INDEX IDX_COMPRA_SITUACAO_EMISSAO ON COMPRA (EMPRESA, SITUACAO, EMISSAO);
