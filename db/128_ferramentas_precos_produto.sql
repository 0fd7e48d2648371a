-- Indexes of the bulk price and commission tools: the products of a
-- subgroup within a company, the products of a brand or a group across all
-- companies (the NCM tool and the brand and group commissions), and the
-- orders of a salesperson in a period.
CREATE INDEX IDX_PRODUTO_SUBGRUPO ON PRODUTO (EMPRESA, SUBGRUPO);
CREATE INDEX IDX_PRODUTO_MARCA_TODAS ON PRODUTO (MARCA);
CREATE INDEX IDX_PRODUTO_GRUPO_TODAS ON PRODUTO (GRUPO);
CREATE INDEX IDX_PEDIDO_VENDEDOR_EMISSAO ON PEDIDO (EMPRESA, VENDEDOR, EMISSAO);
