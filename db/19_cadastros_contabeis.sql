-- The standard-entry search reads the working company's entries by name.
CREATE INDEX IDX_LANCAMENTO_PADRAO_DESCRICAO ON LANCAMENTO_PADRAO (EMPRESA, DESCRICAO);
