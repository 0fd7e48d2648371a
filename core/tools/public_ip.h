// The workstation's public IP address, as an echo page on the internet sees
// it. The page's address is an installation setting (IP_PUBLICO_URL); the
// default page answers the address as plain text.
#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QString>

inline constexpr const char *ChaveEnderecoIP = "IP_PUBLICO_URL";
inline constexpr const char *EnderecoIPPadrao = "https://api.ipify.org";

// the echo page of this installation
QString EnderecoPaginaIP();

// The address in an echo page's answer: from "IP?" on (the start of the
// answer when it has none), 20 characters, of which the first run of digits
// and dots is kept.
QString ExtrairIP(const QString &resposta);

struct ConsultaIP {
    bool ok = false;
    QString ip;
    QString erro;
};
// fetches the page with a GET and extracts the address; a failure (no
// answer, an error status) answers ok false and no address
ConsultaIP ConsultarIPPublico(const QString &endereco, int tempoLimiteMs = 10000);
#pragma GCC visibility pop
