-- The receivables reports select instalments by due date and settlements
-- by company and receipt date: an index for each, so that a period of a
-- large company reads only its own rows.
CREATE INDEX IDX_RECEBER_PARCELA_VENCIMENTO ON RECEBER_PARCELA (VENCIMENTO);
CREATE INDEX IDX_RECEBER_BAIXA_RECEBIMENTO ON RECEBER_BAIXA (EMPRESA, DATA_RECEBIMENTO);
