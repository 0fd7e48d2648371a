-- The bank's fee of a settlement read from a return: kept with the
-- settlement and posted to the company's fee account, so that what the
-- cash book says the bank credited is what the bank credited.
ALTER TABLE RECEBER_BAIXA ADD TARIFA NUMERIC(18,6) DEFAULT 0;
ALTER TABLE EMPRESA ADD PLANO_TARIFA_RECEBER INTEGER;
