-- The look-ups of the XML import beside those of the inbound invoices: an
-- outbound invoice by its access key, a municipality by its IBGE code, the
-- city of a municipality. Indexes only: the rows stay as they are.
CREATE INDEX IDX_NF_SAIDA_CHAVE ON NF_SAIDA (EMPRESA, CHAVE);
CREATE INDEX IDX_MUNICIPIO_IBGE ON MUNICIPIO (IBGE);
CREATE INDEX IDX_CIDADE_MUNICIPIO ON CIDADE (CODIGO_MUNICIPIO);
