-- Indexes of the product search.
--
-- The description, bar code and reference are indexed already (16). The
-- active principle and the application text are too long for an index key
-- on a database of 4 KB pages, so their first 60 characters are indexed:
-- the search narrows by them and then matches the whole typed prefix.
-- The brand, group and sector lists read the products of one code.

CREATE INDEX IDX_PRODUTO_COMPOSICAO ON PRODUTO COMPUTED BY (SUBSTRING(COMPOSICAO FROM 1 FOR 60));
CREATE INDEX IDX_PRODUTO_APLICACAO ON PRODUTO COMPUTED BY (SUBSTRING(APLICACAO FROM 1 FOR 60));
CREATE INDEX IDX_PRODUTO_MARCA ON PRODUTO (EMPRESA, MARCA);
CREATE INDEX IDX_PRODUTO_GRUPO ON PRODUTO (EMPRESA, GRUPO);
CREATE INDEX IDX_PRODUTO_SETOR ON PRODUTO (EMPRESA, SETOR);
