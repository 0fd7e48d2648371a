-- The cash-book reports read a company's rows of a period by entry date
-- (the daily cash book, the day closing, the financial map) and the
-- cash-flow forecast its issued cheques by due date: an index for each, so
-- that a period reads only its own rows.
CREATE INDEX IDX_CAIXA_EMPRESA_DATA ON CAIXA (EMPRESA, DATA);
CREATE INDEX IDX_CAIXA_EMPRESA_VENCIMENTO ON CAIXA (EMPRESA, VENCIMENTO);
