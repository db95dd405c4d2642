object A: B
  S = 'x' +
    #13#10'y'
  N = -9223372036854775807
  I = a.b
  E = []
end
