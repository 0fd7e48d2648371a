// Display masks. No check of length or content: characters beyond the
// pattern are dropped and missing ones leave their group short.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

// 99.999.999/9999-99; works on characters, so an alphanumeric CNPJ
// "12ABC34501DE35" shows as "12.ABC.345/01DE-35"; letters typed in small
// case show as the capitals the number holds ("12abc..." as "12.ABC...").
QString FormatarCNPJ(const QString &cnpj);
// The edit masks of the documents: the CNPJ takes letters in its twelve
// leading places (the alphanumeric CNPJ), upper-cased as typed, and digits in
// the two check places; the CPF takes digits. Both keep their punctuation.
inline const QString MascaraCNPJ = QStringLiteral(">aa.aaa.aaa/aaaa-99;1;_");
inline const QString MascaraCPF = QStringLiteral("999.999.999-99;1;_");

// 99.999-999
QString FormatarCEP(const QString &cep);
// 99.999.999; an empty or blank argument gives "".
QString FormatarNCM(const QString &ncm);
#pragma GCC visibility pop
