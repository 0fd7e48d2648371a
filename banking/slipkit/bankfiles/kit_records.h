// The record tables of the kit's bank files on the fixed-width record layer,
// and the kit's forms of a field written into them (the field formatter of
// the slips: upper case, no accents, cut or filled to the width).
#pragma once
#pragma GCC visibility push(default)

#include "banking/layouts/bank_layouts.h"
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/slip_error.h"
#include "banking/slipkit/slip_codes.h"
#include "banking/slipkit/slip_title.h"
#include "core/utils/fixed_record.h"
#include "core/utils/text_routines.h"

#include <algorithm>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace registros_kit {

using RegistroFixo::Campo;
using RegistroFixo::Linha;
using RegistroFixo::Registro;
using RegistroFixo::Tipo;

inline constexpr int kComprimento = 400;

// a run of `n` zeros that lives as long as the program (constants of a table)
inline const char *zeros(int n)
{
    static const std::string z(kComprimento, '0');
    return z.c_str() + (kComprimento - n);
}

// a field by its first and last position; `fixo` for a constant (blanks
// when empty)
struct F {
    const char *nome;
    int de, ate;
    const char *fixo = nullptr;
    Tipo tipo = Tipo::Alfa;
    int decimais = 0;
};

inline F branco(const char *nome, int de, int ate) { return {nome, de, ate, ""}; }
inline F zero(const char *nome, int de, int ate) { return {nome, de, ate, zeros(ate - de + 1)}; }
inline F constante(const char *nome, int de, int ate, const char *texto) { return {nome, de, ate, texto}; }
inline F data(const char *nome, int de, int ate) { return {nome, de, ate, nullptr, Tipo::Data}; }
inline F valor(const char *nome, int de, int ate, int decimais = 2) { return {nome, de, ate, nullptr, Tipo::Valor, decimais}; }
inline F campo(const char *nome, int de, int ate) { return {nome, de, ate}; }

inline Registro registro(const char *nome, const std::vector<F> &campos, int comprimento = kComprimento)
{
    std::vector<Campo> c;
    c.reserve(campos.size());
    for (const F &f : campos)
        c.push_back(Campo{f.nome, f.de, f.ate - f.de + 1, f.tipo, f.decimais, f.fixo});
    return Registro(nome, comprimento, std::move(c));
}

// --------------------------------------------------------------- writing

inline int largura(const Linha &l, const char *campo)
{
    const Registro &r = l.registro();
    return r.campos()[size_t(r.indice(campo))].largura;
}
inline bool tem(const Linha &l, const char *campo)
{
    for (const Campo &c : l.registro().campos())
        if (qstrcmp(c.nome, campo) == 0)
            return true;
    return false;
}
// the kit's forms of a field: text (left, blanks), number (right, zeros),
// text with zeros (left, zeros), right with blanks; written as they stand
// whatever the field's kind (a table shared with the program's own files
// may hold a number where the kit writes what the title carries)
inline void texto(Linha &l, const char *c, const QString &v) { l.setComoEsta(c, FormatarCampo(v, largura(l, c), true, QLatin1Char(' '))); }
inline void numero(Linha &l, const char *c, const QString &v) { l.setComoEsta(c, FormatarCampo(v, largura(l, c), false, QLatin1Char('0'))); }
inline void numero(Linha &l, const char *c, long long v) { numero(l, c, QString::number(v)); }
inline void texto0(Linha &l, const char *c, const QString &v) { l.setComoEsta(c, FormatarCampo(v, largura(l, c), true, QLatin1Char('0'))); }
inline void direita(Linha &l, const char *c, const QString &v) { l.setComoEsta(c, FormatarCampo(v, largura(l, c), false, QLatin1Char(' '))); }
inline void seTem(Linha &l, const char *c, const std::function<void()> &f)
{
    if (tem(l, c))
        f();
}

// the instruction lines as one text: each line and a break, the breaks
// inside turned into two blanks
inline QString instrucoes(const TgbTitulo &t)
{
    QString r;
    for (const QString &s : t.Instrucoes)
        r += s + QLatin1String("\r\n");
    while (!r.isEmpty() && r.back().unicode() <= 32)
        r.chop(1);
    r.replace(QLatin1String("\r\n"), QLatin1String("  "));
    return r;
}

// A value that does not fit a field of the bank's record comes back as the
// kit's own failure, with the record and the field named.
template <class Acao>
auto comoFalhaDoKit(Acao &&f)
{
    try {
        return f();
    } catch (const RegistroFixo::CampoInvalido &e) {
        throw ErroBoleto(e.motivo());
    }
}

// "Rua Numero Complemento" of the payer's address; with `largura`, a line
// that does not fit loses the end of the street and then the complement,
// never the house number
inline QString EnderecoSacado(const TgbEndereco &e, int largura = 0)
{
    const QString inteiro = e.Rua + QLatin1Char(' ') + e.Numero + QLatin1Char(' ') + e.Complemento;
    if (largura <= 0 || inteiro.trimmed().size() <= largura)
        return inteiro;
    const QString numero = e.Numero.trimmed().isEmpty() ? QString() : QLatin1Char(' ') + e.Numero.trimmed();
    QString complemento = e.Complemento.trimmed().isEmpty() ? QString() : QLatin1Char(' ') + e.Complemento.trimmed();
    QString rua = e.Rua.trimmed();
    if (rua.size() + numero.size() + complemento.size() > largura)
        complemento.clear();
    rua.truncate(std::max<qsizetype>(0, largura - numero.size() - complemento.size()));
    return QString(rua.trimmed() + numero + complemento).left(largura);
}
inline QString EnderecoSacado(const TgbEndereco &e, const Linha &l, const char *campo)
{
    return EnderecoSacado(e, largura(l, campo));
}

// the payer's CEP as the files take it: its 8 digits, without the dot and
// the dash of the register
inline QString CepSacado(const TgbEndereco &e)
{
    return FormatarCampo(SomenteNumeros(e.CEP()), 8, true, QLatin1Char('0'));
}

// The payer's fields of a detail, those the record has: tipo_sacado (the
// CNAB 400 code), inscricao_sacado, nome_sacado, endereco (`endereco`, else
// the street line), cep, and where the record has them bairro, cidade, uf
// and the amounts desconto, iof and abatimento.
inline void EscreverSacado(Linha &l, const TgbTitulo &t, const QString &endereco = QString())
{
    const TgbEndereco &e = t.Sacado.Endereco;
    seTem(l, "tipo_inscricao_pagador", [&] { l.set("tipo_inscricao_pagador", arquivos_kit::CodigoInscricao400(t.Sacado.TipoInscricao)); });
    numero(l, "inscricao_pagador", t.Sacado.NumeroCPFCGC);
    texto(l, "nome_pagador", t.Sacado.Nome);
    texto(l, "endereco_pagador", endereco.isEmpty() ? EnderecoSacado(e, l, "endereco_pagador") : endereco);
    seTem(l, "bairro", [&] { texto(l, "bairro", e.Bairro); });
    texto0(l, "cep", SomenteNumeros(e.CEP()));
    seTem(l, "cidade", [&] { texto(l, "cidade", e.Cidade); });
    seTem(l, "uf", [&] { direita(l, "uf", e.Estado()); });
    for (const auto &[campo, valor] : {std::pair{"valor_desconto", &t.ValorDesconto}, std::pair{"valor_iof", &t.ValorIOF},
                                       std::pair{"abatimento", &t.ValorAbatimento}})
        if (tem(l, campo))
            l.set(campo, *valor);
}

// The trailer most CNAB 400 remittances share (cnab400/comum_remessa.json):
// "9", blanks, the number of titles + 2.
inline QString TrailerSimples400(int titulos)
{
    const Registro &r =
        LeiauteBancario::Registro(QStringLiteral("cnab400/comum_remessa.json"), QStringLiteral("trailer_arquivo"));
    Linha l = r.nova();
    l.set("sequencial", (long long)titulos + 2);
    return r.escrever(l);
}

// The frame of a remittance writer: the lines cleared, an empty collection
// refused, the header from the first title, one detail per title (refused
// when the title is of another bank) with its sequence number (2, 3, ...),
// the trailer with the number of titles and the sum of their amounts.
struct Remessa400 {
    QString codigo, nome; // the bank's, in the messages
    std::function<QString(const TgbTitulo &primeiro)> cabecalho;
    std::function<QString(const TgbTitulo &, int sequencia)> detalhe;
    std::function<QString(int titulos, const Decimal &total)> trailer;
};
void EscreverRemessa400(const Remessa400 &r, const TgbCobranca &cobranca, QStringList &linhas);

} // namespace registros_kit
#pragma GCC visibility pop
