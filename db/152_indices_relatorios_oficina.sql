-- The reports of the workshop and the printing plant read a company's
-- period: service orders by intake and by exit date, production lots by
-- approval and by date, production orders of a printer operator by date and
-- rewinding rows of a rewinder by date. The receivables raised for an order
-- are found by the index of db/138.
CREATE INDEX IDX_OS_EMPRESA_ENTRADA ON OS (EMPRESA, ENTRADA);
CREATE INDEX IDX_OS_EMPRESA_SAIDA ON OS (EMPRESA, SAIDA);
CREATE INDEX IDX_PRODUCAO_APROVADA ON PRODUCAO (EMPRESA, SITUACAO, APROVADA);
CREATE INDEX IDX_PRODUCAO_DATA ON PRODUCAO (EMPRESA, DATA);
CREATE INDEX IDX_ORDEM_PRODUCAO_IMPRESSOR ON ORDEM_PRODUCAO (EMPRESA, IMPRESSOR, DATA);
CREATE INDEX IDX_OP_REBOBINADOR_DATA ON ORDEM_PRODUCAO_REBOBINADOR (REBOBINADOR, DATA);
