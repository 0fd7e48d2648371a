-- The payables and cheque reports select instalments by due date,
-- payments by payment date, received cheques by company and due date and
-- issued cheques of an account by clearing date: an index for each, so
-- that a period reads only its own rows.
CREATE INDEX IDX_PAGAR_PARCELA_VENCIMENTO ON PAGAR_PARCELA (VENCIMENTO);
CREATE INDEX IDX_PAGAR_BAIXA_PAGAMENTO ON PAGAR_BAIXA (DATA_PAGAMENTO);
CREATE INDEX IDX_CHEQUE_VENCIMENTO ON CHEQUE (EMPRESA, VENCIMENTO);
CREATE INDEX IDX_CAIXA_CONTA_CONCILIADO ON CAIXA (CONTA_CORRENTE, CONCILIADO_DATA);
