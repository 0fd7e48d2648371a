-- The cash book reads one account's day (the form's grid) and one
-- account's cheque numbers (an issued cheque's number is unique per
-- account): both through an index led by the account.
CREATE INDEX IDX_CAIXA_CONTA_DATA ON CAIXA (CONTA_CORRENTE, DATA);
CREATE INDEX IDX_CAIXA_CONTA_CHEQUE ON CAIXA (CONTA_CORRENTE, CHEQUE);
