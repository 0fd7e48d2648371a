-- The fiscal books read a company's period: inbound invoices by entry date,
-- fiscal-printer readings by date whatever the printer, and tax adjustment
-- entries by date.
CREATE INDEX IDX_NF_ENTRADA_ENTRADA ON NF_ENTRADA (EMPRESA, ENTRADA);
CREATE INDEX IDX_MAQUINA_DATA ON MAQUINA (EMPRESA, DATA);
CREATE INDEX IDX_IMPOSTO_LANCAMENTO_DATA ON IMPOSTO_LANCAMENTO (EMPRESA, DATA);
