-- The franchisee code under which the BTS franchise system knows each
-- company; a company without one cannot export its service orders there.
ALTER TABLE EMPRESA ADD FRANQUEADO_BTS VARCHAR(6);
